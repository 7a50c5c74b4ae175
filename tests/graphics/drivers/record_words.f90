! Reads a file of unformatted sequential records as a Fortran program does
! and prints every record's words, for the tests of the record plot files.
!   record_words FILE N R   each record as N single-precision reals
!   record_words FILE N T   each record as a 4-character tag and N - 1 integers
! A record shorter than N words is a read error (exit status 2).
program record_words
  implicit none
  character(len=1024) :: path, arg
  character(len=1) :: mode
  character(len=4) :: tag
  integer :: n, ios, records
  real(4), allocatable :: reals(:)
  integer(4), allocatable :: ints(:)

  call get_command_argument(1, path)
  call get_command_argument(2, arg)
  read (arg, *) n
  call get_command_argument(3, arg)
  mode = arg(1:1)
  allocate (reals(n), ints(n))
  open (10, file=trim(path), form='unformatted', access='sequential', status='old', iostat=ios)
  if (ios /= 0) then
    print '(a)', 'OPEN FAILED'
    stop 1
  end if
  records = 0
  do
    if (mode == 'R') then
      read (10, iostat=ios) reals
    else
      read (10, iostat=ios) tag, ints(2:n)
    end if
    if (ios < 0) exit
    if (ios > 0) then
      print '(a,i0)', 'READ ERROR ', ios
      stop 2
    end if
    records = records + 1
    print '(a,i0)', 'RECORD ', records
    if (mode == 'R') then
      print '(es16.8)', reals
    else
      print '(a)', tag
      print '(i12)', ints(2:n)
    end if
  end do
  print '(a,i0)', 'RECORDS ', records
end program record_words
